#include "app/runner.h"

int main(int argc, char** argv) {
    return orbivore::app::runMain(argc, argv);
}
