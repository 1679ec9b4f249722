#pragma once

#include <memory>
#include <string>

#include "engine/platform/HttpOptions.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {
class HttpRequest;
}

namespace Stonvik::Config {

// A plain downloader for the designers' test copy of the tuning document: it fetches, keeps the text
// under "jsonData" and logs it, but applies nothing and switches no scene. Nothing in the game calls it.
class JsonDataController : public Engine::Component {
  public:
    // The test copy's address; empty: no request is made and it counts as a failed download.
    std::string testUrl;
    Engine::HttpOptions httpOptions;

    JsonDataController();
    ~JsonDataController() override;

    // Starts one download; a download still in flight is dropped.
    void DownloadData();
    bool Waiting() const { return request != nullptr; }

  private:
    Engine::Routine Download();

    std::shared_ptr<Engine::HttpRequest> request;
};

}  // namespace Stonvik::Config
