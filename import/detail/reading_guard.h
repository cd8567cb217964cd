// The one way out of a reader: every entry point (readTable, readDelimitedText, readWorkbook)
// runs through readingGuarded, so a caller only ever has to handle ozlyn::Error, with a message
// a person can act on, whatever failed underneath (memory, size limits, a library).
#pragma once

#include <exception>
#include <new>
#include <stdexcept>
#include <string>

#include "import/import.h"

namespace ozlyn::import_detail {

template <class Read>
auto readingGuarded(Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const Error&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw Error(
        ErrorCode::file_too_large,
        "There is not enough memory to read this file. Close other programs and try again, or "
        "split the file into smaller ones.");
  } catch (const std::length_error&) {
    throw Error(ErrorCode::file_too_large,
                "The file holds more than Ozlyn can read at once (over 4 GB of text or 4 billion "
                "cells); split it into smaller files.");
  } catch (const std::exception& error) {
    throw Error(ErrorCode::file_unreadable,
                std::string("The file could not be read (") + error.what() +
                    "); save it again as CSV or .xlsx and try once more.");
  }
}

}  // namespace ozlyn::import_detail
