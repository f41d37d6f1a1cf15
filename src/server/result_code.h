#pragma once
// The integer "ResultCode" of every answer and the HTTP status that goes with it
// (apps/dashline-server/PROTOCOL.md has the table the game's client is built to).

#include <cstdint>
#include <string_view>

namespace server {

enum class ResultCode : int32_t {
    Ok = 0,
    BadRequest = 1,
    Unauthorized = 2,
    RateLimited = 3,
    TooLarge = 4,
    SaveRefused = 5,
    Conflict = 6,
    Implausible = 7,
    NotFound = 8,
    Unavailable = 9,
};

constexpr int HttpStatus(ResultCode code) {
    switch (code) {
        case ResultCode::Ok:
            return 200;
        case ResultCode::BadRequest:
            return 400;
        case ResultCode::Unauthorized:
            return 401;
        case ResultCode::RateLimited:
            return 429;
        case ResultCode::TooLarge:
            return 413;
        case ResultCode::SaveRefused:
            return 422;
        case ResultCode::Conflict:
            return 409;
        case ResultCode::Implausible:
            return 422;
        case ResultCode::NotFound:
            return 404;
        case ResultCode::Unavailable:
            return 503;
    }
    return 500;
}

}  // namespace server
