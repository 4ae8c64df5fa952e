// Every test program reads the English texts, whatever the language of the shell that runs
// it: the tests that need another language set it themselves.
#include <cstdlib>

namespace {

const bool kEnglish = [] { return ::setenv("LANGUAGE", "en", 1) == 0; }();

}  // namespace
