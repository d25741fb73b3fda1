/*
 * Asks utf8proc for the composed form of a text and for the general category of a code point,
 * which decides what is typeable and what is a letter.
 */
#include "words/unicode.h"

#include <utf8proc.h>

#include <cstdlib>

bool Unicode_Compose(const char* text, size_t size, std::string* composed) {
    utf8proc_uint8_t* result = nullptr;
    // STABLE keeps the composition of unassigned code points out of it, as
    // Unicode's stability policy asks of NFC.
    const utf8proc_ssize_t length = utf8proc_map(
        reinterpret_cast<const utf8proc_uint8_t*>(text), static_cast<utf8proc_ssize_t>(size),
        &result, static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // On an error result stays null, so there is nothing to free.
    if (length < 0) {
        return false;
    }
    composed->assign(reinterpret_cast<const char*>(result), static_cast<size_t>(length));
    // utf8proc allocates the result with malloc, hence free and not delete.
    std::free(result);
    return true;
}

bool Unicode_IsTypeable(int codepoint) {
    // Control characters pass this test; Typeable in passage.cpp refuses them through
    // Utf8_IsPrintable.
    switch (utf8proc_category(codepoint)) {
        case UTF8PROC_CATEGORY_CF:
        case UTF8PROC_CATEGORY_CN:
        case UTF8PROC_CATEGORY_CO:
        case UTF8PROC_CATEGORY_ZL:
        case UTF8PROC_CATEGORY_ZP:
            return false;
        default:
            return true;
    }
}

bool Unicode_IsLetter(int codepoint) {
    switch (utf8proc_category(codepoint)) {
        case UTF8PROC_CATEGORY_LU:
        case UTF8PROC_CATEGORY_LL:
        case UTF8PROC_CATEGORY_LT:
        case UTF8PROC_CATEGORY_LM:
        case UTF8PROC_CATEGORY_LO:
            return true;
        default:
            return false;
    }
}
