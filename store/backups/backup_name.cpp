// Backup file names and the instant read back from one. The folder operations that use them are
// in backup_folder.cpp.
#include <algorithm>
#include <regex>
#include <string>

#include "state/ids.h"
#include "store/backups/backups.h"

namespace ozlyn {
namespace {

using std::chrono::system_clock;

// The pattern admits only digits in each group, and at most four of them, so stoi always gets a
// number that fits an int.
int groupNumber(const std::smatch& match, std::size_t group) {
  return std::stoi(match[group].str());
}

}  // namespace

// The ISO 8601 text has ":" and "." replaced, so "HH:MM:SS.mmm" becomes "HH-MM-SS-mmm", which
// gives a name without the characters some file systems refuse.
std::string backupFileName(system_clock::time_point time) {
  std::string stamp = isoTimestamp(time);
  std::replace_if(
      stamp.begin(), stamp.end(), [](char c) { return c == ':' || c == '.'; }, '-');
  return "ozlyn-backup-" + stamp + ".json";
}

system_clock::time_point backupTimeFromName(std::string_view name) {
  static const std::regex form(
      R"(^ozlyn-backup-(\d{4})-(\d{2})-(\d{2})T(\d{2})-(\d{2})-(\d{2})-(\d{3})Z\.json$)");
  const std::string text(name);
  std::smatch match;
  // A name that does not match gets epoch 0, so list() sorts it after every dated backup.
  if (!std::regex_match(text, match, form)) return system_clock::time_point{};

  const std::chrono::year_month_day date{
      std::chrono::year{groupNumber(match, 1)},
      std::chrono::month(static_cast<unsigned>(groupNumber(match, 2))),
      std::chrono::day(static_cast<unsigned>(groupNumber(match, 3)))};
  const int hour = groupNumber(match, 4);
  const int minute = groupNumber(match, 5);
  const int second = groupNumber(match, 6);
  // year_month_day::ok rejects month 13 or a 31st in a 30-day month; the time of day is checked by
  // hand. Milliseconds need no check, since three digits are at most 999.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59) return system_clock::time_point{};

  return std::chrono::sys_days(date) + std::chrono::hours(hour) + std::chrono::minutes(minute) +
         std::chrono::seconds(second) + std::chrono::milliseconds(groupNumber(match, 7));
}

}  // namespace ozlyn
