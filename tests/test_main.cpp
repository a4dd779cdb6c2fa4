// Pins what the results depend on: the C locale, and a fixed time zone
// without daylight saving (China Standard Time, UTC+8, as a POSIX rule so
// that no time zone database is needed).

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>

int main(int argc, char** argv) {
    std::setlocale(LC_ALL, "C");
#ifdef _WIN32
    _putenv("TZ=CST-8");
    _tzset();
#else
    setenv("TZ", "CST-8", /*overwrite=*/1);
    tzset();
#endif
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
