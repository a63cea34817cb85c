/*
 * Asks fontconfig for the font file that best fits a family name and, when a language is given,
 * checks that the answer really covers it. The request pattern is built, completed by the
 * substitution steps and matched, and the winner's path and face index are then copied out. The
 * pattern, the language set and the match are separate objects, each destroyed here before the one
 * return that follows the matching. The output arguments are written on success only, so a
 * caller's earlier values survive a false result.
 */
#include "gl/FontMatch.h"

#include <fontconfig/fontconfig.h>

bool fontMatchFamily(const char* family, const char* language, std::string* file, int* index)
{
    // FcInit comes last, so an empty request does not load the font configuration; it is cheap to
    // repeat, since it returns true at once when the configuration is already loaded.
    if (!family || !*family || !FcInit())
        return false;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    FcLangSet* wanted = nullptr;
    if (language && *language) {
        wanted = FcLangSetCreate();
        FcLangSetAdd(wanted, reinterpret_cast<const FcChar8*>(language));
        // The pattern takes its own copy of the language set, which is why wanted is still
        // destroyed separately at the end.
        FcPatternAddLangSet(pattern, FC_LANG, wanted);
    }
    // Both substitutions must run before FcFontMatch: the first applies the configured aliases and
    // rules, the second fills in values the request left unset.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool ok = false;
    if (match) {
        FcChar8* path = nullptr;
        int faceIndex = 0;
        ok = FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path;
        FcPatternGetInteger(match, FC_INDEX, 0, &faceIndex);
        // Without a language, a substitute family is accepted as it comes.
        if (ok && wanted) {
            FcLangSet* has = nullptr;
            // Only an exact cover counts. Asked for "zh-cn", a font that lists just "zh-tw"
            // compares as the same language in a different territory and is refused.
            ok = FcPatternGetLangSet(match, FC_LANG, 0, &has) == FcResultMatch &&
                 FcLangSetHasLang(has, reinterpret_cast<const FcChar8*>(language)) == FcLangEqual;
        }
        // The path points into match, so it has to be copied into the string before the match is
        // destroyed.
        if (ok) {
            *file = reinterpret_cast<const char*>(path);
            *index = faceIndex;
        }
        FcPatternDestroy(match);
    }
    if (wanted)
        FcLangSetDestroy(wanted);
    FcPatternDestroy(pattern);
    return ok;
}
