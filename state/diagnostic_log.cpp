// The standard-error diagnostic log. One fwrite per line, so lines from threads never mix.
#include "state/diagnostic_log.h"

#include <cstdio>
#include <string>

namespace ozlyn {
namespace {

class StandardErrorLog final : public DiagnosticLog {
 public:
  void warn(std::string_view line) override {
    std::string text(line);
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), stderr);
  }
};

}  // namespace

DiagnosticLog& standardErrorLog() noexcept {
  static StandardErrorLog log;
  return log;
}

}  // namespace ozlyn
