// FriBidi, loaded when a window first draws text (a headless run never does).
#include <fribidi.h>

#include "platform/libs/OnFirstUse.h"

namespace {
// Built at the first call and then shared by the three forwards below.
wl::LibraryOnFirstUse& FriBidi() {
    static wl::LibraryOnFirstUse library("libfribidi.so.0");
    return library;
}
}  // namespace

// The two void forwards have no way to report an absent library. The embedding levels call does:
// FriBidi returns the highest level plus one, so 0 means failure and the levels array must not be
// relied on.
WL_FORWARD(FriBidi, void, fribidi_get_bidi_types,
           (const FriBidiChar* text, const FriBidiStrIndex length, FriBidiCharType* types), (text, length, types),
           void())
WL_FORWARD(FriBidi, void, fribidi_get_bracket_types,
           (const FriBidiChar* text, const FriBidiStrIndex length, const FriBidiCharType* types,
            FriBidiBracketType* brackets),
           (text, length, types, brackets), void())
WL_FORWARD(FriBidi, FriBidiLevel, fribidi_get_par_embedding_levels_ex,
           (const FriBidiCharType* types, const FriBidiBracketType* brackets, const FriBidiStrIndex length,
            FriBidiParType* base, FriBidiLevel* levels),
           (types, brackets, length, base, levels), 0)
