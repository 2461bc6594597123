#include "art/AvatarNames.h"

#include <cctype>
#include <set>

#include "art/Dice.h"

// Names are composed from small word tables in the styles people pick online: a first name
// with an initial or a number, two words run together, a lowercase handle.
namespace wl::art {
namespace {

constexpr const char* kFirst[] = {"Liam", "Sofia", "Noah",  "Emma",  "Mateo", "Aria", "Lucas", "Mia",  "Leo",  "Zoe",
                                  "Omar", "Yuki",  "Ravi",  "Nina",  "Ivan",  "Lena", "Kai",   "Ava",  "Hugo", "Ines",
                                  "Theo", "Maya",  "Arjun", "Chloe", "Diego", "Lila", "Finn",  "Sara", "Eli",  "Nora"};
constexpr const char* kAdjective[] = {"Night",  "Lucky", "Swift", "Silent", "Happy",  "Brave", "Fuzzy",  "Cosmic",
                                      "Golden", "Tiny",  "Wild",  "Sunny",  "Frosty", "Crazy", "Mighty", "Sleepy"};
constexpr const char* kNoun[] = {"Owl",   "Fox",   "Tiger",  "Panda", "Wolf", "Ninja", "Rider",  "Storm", "Pixel",
                                 "Comet", "Bunny", "Dragon", "Hawk",  "Lama", "Otter", "Shadow", "Star",  "Bean"};

template <class T, size_t N>
const char* Pick(Dice& dice, T (&table)[N]) {
    return table[dice.Range(0, int(N))];
}

std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Every draw has its own statement: the order of operands of + is unspecified, and the names
// must come out the same with every compiler.
std::string Compose(Dice& dice) {
    const int style = dice.Range(0, 6);
    const std::string first = Pick(dice, kFirst);
    const std::string adjective = Pick(dice, kAdjective);
    const std::string noun = Pick(dice, kNoun);
    const int number = dice.Range(10, 1000);
    switch (style) {
        case 0: return first + "_" + char('A' + number % 26);
        case 1: return first + std::to_string(number % 90 + 10);
        case 2: return adjective + noun;
        case 3: return noun + std::to_string(number);
        case 4: return Lower(first) + "_" + Lower(noun);
        default: return adjective + first;
    }
}

}  // namespace

std::vector<std::string> CandidateNames(int count) {
    Dice dice(2024);
    std::set<std::string> seen;
    std::vector<std::string> names;
    while (int(names.size()) < count) {
        std::string name = Compose(dice);
        if (name.size() <= 16 && seen.insert(name).second) names.push_back(std::move(name));
    }
    return names;
}

}  // namespace wl::art
