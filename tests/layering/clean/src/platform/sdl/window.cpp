// The backend may use SDL; it is not game code.
#include <SDL.h>
