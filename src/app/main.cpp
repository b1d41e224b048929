/*
 * Hands the command line to mg::app::Main and returns its exit code.
 */
#include "app/App.h"

int main(int argc, char** argv) { return mg::app::Main(argc, argv); }
