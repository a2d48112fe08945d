/*
 * Guesses from the typed text alone what a user search is looking for. Text that does not read as
 * a number is a nickname; a number is a mobile number or a user id, depending on its length. The
 * number check consumes the text from the front and succeeds only if nothing is left over.
 */
#include "hall/ui/ContactRules.h"

#include <cctype>

#include "hall/config/ServiceString.h"

namespace hall::ContactRules {

namespace {

// The cast matters: the cctype functions are undefined for negative values, which bytes of UTF-8
// text can be where char is signed.
bool isBlank(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }
bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }
bool isHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Skips the digits at the front; how many there were.
size_t skipDigits(std::string_view& text, bool (*digit)(char))
{
    size_t n = 0;
    while (n < text.size() && digit(text[n]))
        ++n;
    text.remove_prefix(n);
    return n;
}

// Needs at least one digit after the prefix: "0x1F" passes, "0x" and "0x1G" do not.
bool readsAsHex(std::string_view text)
{
    if (text.size() < 3 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return false;
    text.remove_prefix(2);
    return skipDigits(text, isHexDigit) > 0 && text.empty();
}

// Digits on either side of the point are enough, so "5." and ".5" pass and "." fails. An exponent
// needs digits of its own: "1e5" passes, "1e" and "1e+" fail.
bool readsAsDecimal(std::string_view text)
{
    size_t digits = skipDigits(text, isDigit);
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        digits += skipDigits(text, isDigit);
    }
    if (digits == 0)
        return false;
    if (!text.empty() && (text.front() == 'e' || text.front() == 'E')) {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
            text.remove_prefix(1);
        if (skipDigits(text, isDigit) == 0)
            return false;
    }
    return text.empty();
}

} // namespace

bool readsAsNumber(std::string_view text)
{
    text = trimmed(text);
    // One sign at most is dropped, for both forms: "-12" and "+0x1F" read as numbers, "--12" does
    // not.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        text.remove_prefix(1);
    return readsAsHex(text) || readsAsDecimal(text);
}

int searchKind(std::string_view text)
{
    namespace U = ServiceString::UserDefine;
    if (!readsAsNumber(text))
        return U::SEARCH_TEXT_TYPE_NICKNAME;
    // "12345678901" has 11 characters and counts as a mobile number, "1234567890" has 10 and
    // counts as a user id.
    return text.size() >= 11 ? U::SEARCH_TEXT_TYPE_MOBILE : U::SEARCH_TEXT_TYPE_USER_ID;
}

} // namespace hall::ContactRules
