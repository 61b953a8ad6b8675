/*
 * Hands the arguments to tavio::Main::main and returns its exit status.
 */
#include "app/Program.h"

int main(int argc, char** argv)
{
    return tavio::Main::main(argc, argv);
}
