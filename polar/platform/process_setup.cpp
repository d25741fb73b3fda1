/*
 * Gives start-up a call with nothing to do here.
 */
#include "platform/process_setup.h"

void setUpProcess() {}
