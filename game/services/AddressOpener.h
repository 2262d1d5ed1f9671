#pragma once
// Opens the game's own store pages outside the game. Only the addresses configured here can be
// opened: a caller names which one, never the address itself, so nothing read from a save, a level
// file or a remote value can reach the system's opener. Every request is recorded (the bridge's
// "urls" channel); the system's opener is used only when the app allows it, which it does for a
// windowed game a player runs, never for a headless or bridge run or a test.
#include <string>

namespace qm {

enum class StoreAddress {
  GameListing,    // the game's own store listing (rating dialog, review fallback)
  RateListing,    // the listing the menu settings' rate button opens
  PublisherPage,  // the publisher's page ("More games")
};

class AddressOpener {
 public:
  // Records the request and, when allowed, hands the address to the system. True when it opened.
  static bool Open(StoreAddress which);
  // The configured address, and the short name the record uses ("game_listing" ...).
  static const std::string& AddressOf(StoreAddress which);
  static const char* Name(StoreAddress which);

  static void AllowSystemOpener(bool on) { _allowSystem = on; }
  static bool SystemOpenerAllowed() { return _allowSystem; }

 private:
  inline static bool _allowSystem = false;
};

}  // namespace qm
