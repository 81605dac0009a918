// The data archive "Data/D001.dat".
#pragma once

bool OpenArchive();
void CloseArchive();
