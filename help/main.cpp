/*
 * Runs the help program on the documents named as arguments.
 */
#include "help/App.h"

int main(int argc, char** argv) {
    quillo::leafread::App app;
    app.Start({argv + 1, argv + argc});
    return app.Run();
}
