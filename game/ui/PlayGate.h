#pragma once
// Whether the player may start a level or a challenge: a life in hand, or an unlimited-lives period
// running (0 lives then still play).
namespace qm {

bool PlayerCanPlay();

}  // namespace qm
