/*
 * Maps a lane number to the address of this instance's flag, so callers read or change it in
 * place; lane 3 takes index 2.
 */
#include "battle/GlobalValue.h"

namespace wl {

bool* GlobalValue::PlayerEndFlag(int lane) {
    bool* flags[] = {&isfullw1, &isfullw2, &isfullw3, &isfullw4, &isfullw5};
    return lane >= 1 && lane <= 5 ? flags[lane - 1] : nullptr;
}

bool* GlobalValue::EnemyEndFlag(int lane) {
    bool* flags[] = {&isfullb1, &isfullb2, &isfullb3, &isfullb4, &isfullb5};
    return lane >= 1 && lane <= 5 ? flags[lane - 1] : nullptr;
}

}  // namespace wl
