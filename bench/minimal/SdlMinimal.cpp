// The start-up baseline: a program that initialises SDL's video and exits, nothing else.
#include <SDL.h>

int main(int, char**) {
    const int status = SDL_Init(SDL_INIT_VIDEO);
    SDL_Quit();
    return status == 0 ? 0 : 1;
}
