// Reading the recording GL backend in tests: calls as short texts such as
// "glVertex2i 100 550", so expected sequences read like the calls.
#pragma once

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/qgl.h"

inline std::string DescribeCall(const QglCall& call) {
    std::string s = QGL_FunctionName(call.fn);
    for (int i = 0; i < call.argCount; i++) {
        char buf[32];
        snprintf(buf, sizeof buf, " %.9g", call.args[i]);
        s += buf;
    }
    return s;
}

// The recorded calls, or only those of the given functions.
inline std::vector<std::string> Recorded(std::initializer_list<int> fns = {}) {
    std::vector<std::string> out;
    for (const QglCall& call : QGL_RecordedCalls()) {
        bool wanted = fns.size() == 0;
        for (int fn : fns) wanted = wanted || call.fn == fn;
        if (wanted) out.push_back(DescribeCall(call));
    }
    return out;
}
