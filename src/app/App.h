#pragma once

// The program's entry: parses the command line, wires the layers and runs the frame loop.

namespace mg::app {

// Parses the command line, wires the game and runs it; returns the exit code.
int Main(int argc, char** argv);

}  // namespace mg::app
