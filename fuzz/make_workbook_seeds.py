#!/usr/bin/env python3
"""Writes the small workbook seeds: whole .xlsx packages (valid and broken) for fuzz_workbook
and NUL-separated part texts for fuzz_workbook_parts. Run from fuzz/; output is committed."""
import io
import zipfile

RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
        '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
WORKBOOK = ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" '
            'xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><workbookPr date1904="0"/>'
            '<sheets><sheet name="Listings" sheetId="1" r:id="rId1"/></sheets></workbook>')
WORKBOOK_RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
                 '<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>'
                 '<Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings" Target="sharedStrings.xml"/>'
                 '<Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/></Relationships>')
SHEET = ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
         '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>Start price</t></is></c>'
         '<c r="D1" t="str"><v>Start date</v></c></row>'
         '<row r="2"><c r="A2"><v>123456789012</v></c><c r="B2" t="s"><v>2</v></c><c r="C2"><v>19.99</v></c><c r="D2" s="1"><v>45000.5</v></c></row>'
         '<row r="4"><c r="B4" t="b"><v>1</v></c><c r="E4" t="e"><v>#N/A</v></c></row>'
         '</sheetData></worksheet>')
SHARED = ('<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" count="3" uniqueCount="3">'
          '<si><t>Item number</t></si><si><r><t>Ti</t></r><r><t xml:space="preserve">tle</t></r></si>'
          '<si><t>Phone &amp; case</t><rPh><t>x</t></rPh></si></sst>')
STYLES = ('<?xml version="1.0" encoding="UTF-8"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
          '<numFmts count="1"><numFmt numFmtId="164" formatCode="yyyy-mm-dd hh:mm"/></numFmts>'
          '<cellXfs count="2"><xf numFmtId="0"/><xf numFmtId="164" applyNumberFormat="1"/></cellXfs></styleSheet>')
CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
                 '<Default Extension="xml" ContentType="application/xml"/></Types>')

# In the order fuzz_workbook_parts.cpp names them.
PARTS = [RELS, WORKBOOK, WORKBOOK_RELS, SHEET, SHARED, STYLES, CONTENT_TYPES]
NAMES = ['_rels/.rels', 'xl/workbook.xml', 'xl/_rels/workbook.xml.rels', 'xl/worksheets/sheet1.xml',
         'xl/sharedStrings.xml', 'xl/styles.xml', '[Content_Types].xml']


def package(parts, compression=zipfile.ZIP_DEFLATED, names=NAMES):
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w', compression) as archive:
        for name, text in zip(names, parts):
            info = zipfile.ZipInfo(name, (2024, 1, 1, 0, 0, 0))
            info.compress_type = compression
            archive.writestr(info, text)
    return out.getvalue()


def write(path, data):
    with open(path, 'wb') as f:
        f.write(data.encode() if isinstance(data, str) else data)


minimal = [RELS, WORKBOOK, WORKBOOK_RELS.replace(WORKBOOK_RELS[WORKBOOK_RELS.index('<Relationship Id="rId2"'):WORKBOOK_RELS.index('</Relationships>')], ''),
           SHEET.replace(' t="s"><v>0</v>', ' t="inlineStr"><is><t>Item ID</t></is>').replace(' t="s"><v>1</v>', ' t="inlineStr"><is><t>Title</t></is>').replace(' t="s"><v>2</v>', ' t="inlineStr"><is><t>A</t></is>')]
no_sheets = [RELS, WORKBOOK.replace('<sheet name="Listings" sheetId="1" r:id="rId1"/>', ''), WORKBOOK_RELS]
date1904 = [RELS, WORKBOOK.replace('date1904="0"', 'date1904="1"')] + PARTS[2:]

write('corpus/workbook/full.xlsx', package(PARTS))
write('corpus/workbook/stored.xlsx', package(PARTS, zipfile.ZIP_STORED))
write('corpus/workbook/minimal.xlsx', package(minimal))
write('corpus/workbook/no_sheets.xlsx', package(no_sheets))
write('corpus/workbook/truncated.xlsx', package(PARTS)[:300])
write('corpus/workbook/legacy.xls', b'\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1' + b'\0' * 24)
write('corpus/workbook/empty_zip.xlsx', package([]))

write('corpus/workbook_parts/full', '\0'.join(PARTS))
write('corpus/workbook_parts/minimal', '\0'.join(minimal))
write('corpus/workbook_parts/no_sheets', '\0'.join(no_sheets))
write('corpus/workbook_parts/date1904', '\0'.join(date1904))
write('corpus/workbook_parts/no_rels', '\0'.join([''] + PARTS[1:]))

# Hostile shapes: small files that are huge as text. The reader stops each at its text budget.
SST_HEAD = '<?xml version="1.0" encoding="UTF-8"?><sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">'
SHEET_HEAD = '<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData>'
SHEET_TAIL = '</sheetData></worksheet>'


def cells_naming_string_zero(rows, columns):
    header = '<row r="1"><c r="A1" t="inlineStr"><is><t>Description</t></is></c></row>'
    row = ''.join('<c t="s"><v>0</v></c>' for _ in range(columns))
    return SHEET_HEAD + header + ''.join('<row r="%d">%s</row>' % (r, row) for r in range(2, rows + 2)) + SHEET_TAIL


# 50,000 cells that all name one 100 KB shared string: 5 GB of table text.
one_string_many_cells = [RELS, WORKBOOK, WORKBOOK_RELS, cells_naming_string_zero(500, 100),
                         SST_HEAD + '<si><t>' + 'x' * 100_000 + '</t></si></sst>', STYLES, CONTENT_TYPES]
# Millions of empty shared strings: each costs an entry however empty it is.
empty_shared_strings = [RELS, WORKBOOK, WORKBOOK_RELS, cells_naming_string_zero(1, 1),
                        SST_HEAD + '<si><t>x</t></si>' + '<si/>' * 5_500_000 + '</sst>', STYLES, CONTENT_TYPES]
# A chart sheet before the worksheet: the data is on the second tab.
CHART_NAMES = NAMES + ['xl/chartsheets/sheet2.xml']
chart_first = [RELS,
               WORKBOOK.replace('<sheets>', '<sheets><sheet name="Chart" sheetId="2" r:id="rId4"/>'),
               WORKBOOK_RELS.replace('</Relationships>', '<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet2.xml"/></Relationships>')] + PARTS[3:] + [
               '<?xml version="1.0" encoding="UTF-8"?><chartsheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"/>']

write('corpus/workbook/one_string_many_cells.xlsx', package(one_string_many_cells))
write('corpus/workbook/empty_shared_strings.xlsx', package(empty_shared_strings))
write('corpus/workbook/chart_sheet_first.xlsx', package(chart_first, names=CHART_NAMES))
# The parts target stores its input uncompressed: the same shapes, kept small.
write('corpus/workbook_parts/one_string_many_cells', '\0'.join(
    [RELS, WORKBOOK, WORKBOOK_RELS, cells_naming_string_zero(20, 50),
     SST_HEAD + '<si><t>' + 'x' * 2_000 + '</t></si></sst>', STYLES, CONTENT_TYPES]))
write('corpus/workbook_parts/empty_shared_strings', '\0'.join(
    [RELS, WORKBOOK, WORKBOOK_RELS, cells_naming_string_zero(1, 1),
     SST_HEAD + '<si/>' * 5_000 + '</sst>', STYLES, CONTENT_TYPES]))
write('corpus/workbook_parts/chart_sheet_first', '\0'.join(
    [RELS, chart_first[1], WORKBOOK_RELS.replace('</Relationships>', '<Relationship Id="rId4" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="worksheets/sheet1.xml"/></Relationships>')] + PARTS[3:]))
