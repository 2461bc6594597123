// The browser's stand-in for the FriBidi calls the text layer makes (the page carries no
// FriBidi): every character is left-to-right at level 0, so right-to-left text is drawn in its
// stored order. A paragraph asked to be right-to-left keeps that base (it aligns to the right).
#include <fribidi.h>

#include <algorithm>

extern "C" {

void fribidi_get_bidi_types(const FriBidiChar*, const FriBidiStrIndex length, FriBidiCharType* types) {
    std::fill(types, types + std::max<FriBidiStrIndex>(length, 0), FRIBIDI_TYPE_LTR);
}

void fribidi_get_bracket_types(const FriBidiChar*, const FriBidiStrIndex length, const FriBidiCharType*,
                               FriBidiBracketType* brackets) {
    std::fill(brackets, brackets + std::max<FriBidiStrIndex>(length, 0), FRIBIDI_NO_BRACKET);
}

FriBidiLevel fribidi_get_par_embedding_levels_ex(const FriBidiCharType*, const FriBidiBracketType*,
                                                 const FriBidiStrIndex length, FriBidiParType* base,
                                                 FriBidiLevel* levels) {
    if (*base != FRIBIDI_PAR_RTL) *base = FRIBIDI_PAR_LTR;
    std::fill(levels, levels + std::max<FriBidiStrIndex>(length, 0), FriBidiLevel{0});
    return 1;  // the highest level plus one: nonzero is success
}

}  // extern "C"
