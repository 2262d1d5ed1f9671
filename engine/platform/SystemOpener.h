#pragma once
// Hands an address to the system's opener (the browser, the store app). Callers decide whether an
// address may be opened at all; this only opens it.
#include <string>

namespace qm {

// True when the system accepted the address; otherwise `error` says why.
bool OpenWithSystem(const std::string& address, std::string& error);

}  // namespace qm
