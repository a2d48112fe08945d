// Default sanitizer options of the test programs in a sanitizer build.

// The Mesa driver preloaded for the test runs comes before the sanitizer runtime in the load order;
// the driver defines no allocator of its own, so its allocations still go through the runtime.
extern "C" const char* __asan_default_options()
{
    return "verify_asan_link_order=0";
}

// Leaks that third-party libraries keep for the life of the process are not the project's to report.
extern "C" const char* __lsan_default_options()
{
    return "suppressions=" TM_LSAN_SUPPRESSIONS ":print_suppressions=0";
}
