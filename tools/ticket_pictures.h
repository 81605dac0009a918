// The ticket dialog's sheets: banner words, button plates and labels, the
// hide switch and the countdown digits, each at the cell the dialog reads.
#pragma once

#include <string>

#include "tools/picture.h"

// Draws the named ticket sheet into *out; false for any other name.
bool PaintTicketPicture(const std::string& name, Picture* out);
