/*
 * Publishes static fields of the battle, frontend and ads classes under string names in Globals.
 * RegisterGameGlobals installs the readers first, then the writers for the values a match starts
 * from. The lambdas go to the statics when they are called, so a read gives the current value, not
 * the one at registration.
 */
#include "battle/GameGlobals.h"

#include "ads/AdsManager.h"
#include "battle/GameManager.h"
#include "battle/GlobalValue.h"
#include "battle/UIManager.h"
#include "frontend/infoGetter.h"
#include "platform/core/Globals.h"

namespace wl {

namespace {

// The values a match reads when it starts, which a replay sets again before it builds the match.
template <class T>
void Writable(const char* name, T& field) {
    // The writer keeps a reference to the field, so only objects that outlive the registration may
    // be passed, as static members do.
    Globals::RegisterWriter(name, [&field](const GlobalValue_t& value) {
        // A value of another type than the field's is dropped silently and the field keeps its
        // content.
        if (const T* v = std::get_if<T>(&value)) field = *v;
    });
}

void RegisterMatchStartValues() {
    Writable("GlobalValue.isSound", GlobalValue::isSound);
    Writable("infoGetter.isGuest", infoGetter::isGuest);
    Writable("infoGetter.enemyName", infoGetter::enemyName);
    Writable("UIManager.winInt", UIManager::winInt);
    Writable("UIManager.looseInt", UIManager::looseInt);
    Writable("AdsManager.IsAdsRunning", AdsManager::IsAdsRunning);
    Writable("AdsManager.CustInterInt", AdsManager::CustInterInt);
}

}  // namespace

void RegisterGameGlobals() {
    // The state has a reader but no writer, and goes out as text such as "Playing" instead of the
    // enum number.
    Globals::Register("GameManager.mystate",
                      [] { return GlobalValue_t(std::string(GameManager::StateName(GameManager::mystate))); });
    Globals::Register("GlobalValue.isSound", [] { return GlobalValue_t(GlobalValue::isSound); });
    Globals::Register("infoGetter.isGuest", [] { return GlobalValue_t(infoGetter::isGuest); });
    Globals::Register("infoGetter.enemyName", [] { return GlobalValue_t(infoGetter::enemyName); });
    Globals::Register("UIManager.winInt", [] { return GlobalValue_t(UIManager::winInt); });
    Globals::Register("UIManager.looseInt", [] { return GlobalValue_t(UIManager::looseInt); });
    Globals::Register("AdsManager.IsAdsRunning", [] { return GlobalValue_t(AdsManager::IsAdsRunning); });
    Globals::Register("AdsManager.CustInterInt", [] { return GlobalValue_t(AdsManager::CustInterInt); });
    RegisterMatchStartValues();
}

}  // namespace wl
