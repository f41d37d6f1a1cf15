/*
 * Draws ids, secrets and link codes from libsodium's random source, and checks, hashes and
 * compares the texts handed back. No state is kept here, but Init has to succeed before the rest
 * is used, since libsodium must be initialised first.
 */
#include "server/secrets.h"

#include <sodium.h>

#include <cstdio>
#include <vector>

namespace server {
namespace {

std::string RandomText(size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    randombytes_buf(raw.data(), raw.size());
    // The encoded length counts the closing zero: 16 bytes give 23, of which 22 are text, and the
    // resize below cuts the zero off.
    std::string text(sodium_base64_ENCODED_LEN(bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING),
                     '\0');
    sodium_bin2base64(text.data(), text.size(), raw.data(), raw.size(),
                      sodium_base64_VARIANT_URLSAFE_NO_PADDING);
    text.resize(text.find('\0'));
    sodium_memzero(raw.data(), raw.size());
    return text;
}

}  // namespace

bool Secrets::Init() {
    // libsodium answers 1 when it is already initialised, so a repeated call still succeeds.
    return sodium_init() >= 0;
}

std::string Secrets::NewAccountId() {
    return RandomText(kIdBytes);
}
std::string Secrets::NewSecret() {
    return RandomText(kSecretBytes);
}

std::string Secrets::NewLinkCode() {
    std::string code(kLinkCodeDigits, '0');
    // randombytes_uniform gives 0 to 9 without the bias of a plain remainder.
    for (char& digit : code) digit = static_cast<char>('0' + randombytes_uniform(10));
    return code;
}

std::string Secrets::NormalizeLinkCode(std::string_view typed) {
    // The cap counts separators too. "12345-67890" comes out as "1234567890".
    if (typed.size() > 32) return {};
    std::string digits;
    for (const char c : typed) {
        if (c >= '0' && c <= '9')
            digits += c;
        else if (c != ' ' && c != '-')
            return {};
    }
    return digits.size() == kLinkCodeDigits ? digits : std::string();
}

SecretHash Secrets::Hash(std::string_view secret) {
    SecretHash out{};
    crypto_generichash(out.data(), out.size(),
                       reinterpret_cast<const unsigned char*>(secret.data()), secret.size(),
                       nullptr, 0);
    return out;
}

bool Secrets::Same(const SecretHash& a, const SecretHash& b) {
    return sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

bool Secrets::Looks(std::string_view text, size_t chars) {
    if (text.size() != chars) return false;
    for (char c : text) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                        (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

std::string Secrets::DisplayName(std::string_view accountId) {
    unsigned char raw[kIdBytes];
    size_t len = 0;
    // The length is checked first so that the decoded id fits `raw`: 22 characters carry 132 bits,
    // which is 16 bytes and 4 spare bits. Decoding fails when the spare bits are not zero.
    if (!LooksLikeId(accountId) ||
        sodium_base642bin(raw, sizeof raw, accountId.data(), accountId.size(), nullptr, &len,
                          nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        len < 3)
        return "Runner";
    char name[16];
    std::snprintf(name, sizeof name, "Runner %02X%02X%02X", raw[0], raw[1], raw[2]);
    return name;
}

}  // namespace server
