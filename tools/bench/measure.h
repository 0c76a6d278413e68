#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace fm {

// All times are real milliseconds.
double realTime();
// The time of one call of `work`, in the fastest of several short runs.
double fastest(const std::function<void()>& work);
double fullScreenCopyTime();
// What `work` costs in full-screen copies: the median of `runs` in each of which a copy and `work`
// are timed in turn, so that a slow spell of the machine falls on both.
double inCopies(const std::function<void()>& work, int runs = 7);
// The least that makes a file whole and lasting: write, sync, rename, and sync the folder.
void writeBare(const std::string& folder, std::string_view bytes);
// A line of /proc/self/status, such as "VmRSS", in megabytes.
double memory(std::string_view name);
// How many threads of the whole machine ran or waited to run, on average over the last minute.
double loadAverage();
// What has been allocated and not freed, in megabytes.
double heapInUse();

}  // namespace fm
