// What a path names when it is not a regular file, in the words every
// message of both programs uses: "a directory", "a FIFO", ...
#pragma once

#include <sys/types.h>

#include <filesystem>

// "a directory", "a FIFO", "a character device", "a block device", "a
// socket", "a symbolic link"; "an object of an unknown kind" for anything
// else. Never called for a regular file.
const char* natura_file(mode_t modo);

// The same words for a kind std::filesystem tells, on every system; "a
// regular file" for one.
const char* natura_tipo(std::filesystem::file_type tipo);
