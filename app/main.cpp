#include <cstdio>
int main() {
  std::puts("quillmart: the game is being built; nothing to run yet.");
  return 0;
}
