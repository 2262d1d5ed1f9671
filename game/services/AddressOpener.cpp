/*
 * Looks up the fixed URL of a store address, hands it to the system when that is allowed, and
 * writes one journal record to "urls" whichever way the request ends.
 */
#include "game/services/AddressOpener.h"

#include "engine/bridge/Journal.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemOpener.h"

namespace qm {

namespace {

// The game's configuration: the store pages it links to.
const std::string kGameListing = "https://play.google.com/store/apps/details?id=com.quillmart.sort";
const std::string kRateListing =
    "https://play.google.com/store/apps/details?id=com.quillmart.sort&showAllReviews=true";
const std::string kPublisherPage = "https://play.google.com/store/apps/dev?id=quillmart.games";

}  // namespace

const std::string& AddressOpener::AddressOf(StoreAddress which) {
  switch (which) {
    case StoreAddress::GameListing:
      return kGameListing;
    case StoreAddress::RateListing:
      return kRateListing;
    // The last enumerator leaves the switch and shares the final return, so a value outside the
    // enum also yields the publisher page and the function returns on each path.
    case StoreAddress::PublisherPage:
      break;
  }
  return kPublisherPage;
}

const char* AddressOpener::Name(StoreAddress which) {
  switch (which) {
    case StoreAddress::GameListing:
      return "game_listing";
    case StoreAddress::RateListing:
      return "rate_listing";
    case StoreAddress::PublisherPage:
      break;
  }
  return "publisher_page";
}

bool AddressOpener::Open(StoreAddress which) {
  const std::string& url = AddressOf(which);
  nlohmann::json entry{{"address", Name(which)}, {"url", url}};
  bool opened = false;
  // With the opener off, the record says "recorded" and the result is false, so a caller cannot
  // read false as a failure.
  if (!_allowSystem) {
    entry["result"] = "recorded";
  } else {
    std::string error;
    opened = OpenWithSystem(url, error);
    entry["result"] = opened ? "opened" : "failed";
    if (!opened) {
      entry["error"] = error;
      Log::Error("AddressOpener: could not open {}: {}", url, error);
    }
  }
  Journal::Write("urls", std::move(entry));
  return opened;
}

}  // namespace qm
