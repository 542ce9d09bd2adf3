/*
 * Passes the command line to viewzov_main and returns its result as exit code.
 */
#include "viewzov_app.hpp"

int main(int argc, char** argv) { return krq::viewzov::viewzov_main(argc, argv); }
