#pragma once
#include <string>

namespace wl {

/// Dates as the leaderboard shows and stores them.
namespace LocalDate {
/// Today's date on this machine's clock and time zone, "yyyyMMdd".
std::string TodayText();
/// "Jan" … "Dec" for months 1 … 12 (the game's language is English); "" otherwise.
std::string AbbreviatedMonthName(int month);
}  // namespace LocalDate

}  // namespace wl
