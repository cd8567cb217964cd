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


def package(parts, compression=zipfile.ZIP_DEFLATED):
    out = io.BytesIO()
    with zipfile.ZipFile(out, 'w', compression) as archive:
        for name, text in zip(NAMES, parts):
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
