#pragma once
// The video-ad service: rewarded video placements by placement id. Initialise once with the
// publisher's game id; a placement is ready when it has content to show. The result of a show
// arrives on the main thread from the service's per-frame step, never from inside Show.

#include <functional>
#include <string>
#include <string_view>

namespace platform::sdk {

enum class ShowResult { Finished, Skipped, Failed };

class VideoAdSdk {
  public:
    virtual ~VideoAdSdk() = default;
    virtual void Initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    // Shows the placement's content; `resultCb` gets Finished when watched to the end, Skipped
    // when left early, Failed when nothing could be shown.
    virtual void Show(const std::string& placementId, std::function<void(ShowResult)> resultCb) = 0;
};

}  // namespace platform::sdk
