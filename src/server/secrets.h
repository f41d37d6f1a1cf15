#pragma once
// Account ids and secrets (libsodium).
//
// An id is 16 random bytes and a secret 32, both as unpadded base64url text (22 and 43
// characters). The server keeps only a hash of a secret: BLAKE2b-256 of it, which is enough for
// a key of 256 random bits (no dictionary to guess from, so a slow password hash would add
// nothing but CPU per request). Hashes are compared in constant time.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace server {

using SecretHash = std::array<uint8_t, 32>;

class Secrets {
  public:
    static constexpr size_t kIdBytes = 16;
    static constexpr size_t kSecretBytes = 32;
    static constexpr size_t kIdChars = 22;
    static constexpr size_t kSecretChars = 43;

    // Initialises libsodium once; false when it cannot (no random source).
    static bool Init();
    static std::string NewAccountId();
    static std::string NewSecret();
    // A one-time link code: kLinkCodeDigits random decimal digits (a code a player reads off
    // one screen and types on another; its few bits are guarded by its short life, its single
    // use and the rate limits, and it is stored only as a hash like a secret).
    static constexpr size_t kLinkCodeDigits = 10;
    static std::string NewLinkCode();
    // The digits of a code as a player typed it (spaces and '-' between groups dropped); empty
    // when it is not kLinkCodeDigits digits.
    static std::string NormalizeLinkCode(std::string_view typed);
    static SecretHash Hash(std::string_view secret);
    // Constant time in the length of the hash.
    static bool Same(const SecretHash& a, const SecretHash& b);
    // The public display name of an account: "Runner " and the first six hex digits of its id's
    // bytes ("Runner 4F2A9C"); "Runner" alone for an id that is not base64url.
    static std::string DisplayName(std::string_view accountId);
    // True for a text that can be an id / a secret (length and alphabet), so nothing else
    // reaches the database.
    static bool LooksLikeId(std::string_view text) { return Looks(text, kIdChars); }
    static bool LooksLikeSecret(std::string_view text) { return Looks(text, kSecretChars); }

  private:
    static bool Looks(std::string_view text, size_t chars);
};

}  // namespace server
