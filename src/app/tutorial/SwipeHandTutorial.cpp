#include "src/app/tutorial/SwipeHandTutorial.h"
