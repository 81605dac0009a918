/*
 * Defines the demo camera timer and the status-line timers and rows.
 */
#include "frontend/front_end_services.h"

double DemoTimer;
StatusLinesRecord StatusLines;
