// A larger default input size for a target whose inputs matter past libFuzzer's 4 KiB default
// (a replay of many steps, deeply nested text). A -max_len given on the command line still wins.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tmfuzz {

inline int addDefaultMaxLen(int* argc, char*** argv, std::size_t bytes)
{
    for (int i = 1; i < *argc; ++i)
        if (std::string_view((*argv)[i]).starts_with("-max_len="))
            return 0;
    static std::string flag;
    static std::vector<char*> args;
    flag = "-max_len=" + std::to_string(bytes);
    args.assign(*argv, *argv + *argc);
    args.push_back(flag.data());
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    return 0;
}

} // namespace tmfuzz

#define TM_FUZZ_DEFAULT_MAX_LEN(bytes)                                                                 \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                       \
    {                                                                                                  \
        return tmfuzz::addDefaultMaxLen(argc, argv, bytes);                                            \
    }
