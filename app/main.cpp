/*
 * Runs the application, handing it the arguments after the program's own name.
 */
#include "app/App.h"

int main(int argc, char** argv) {
    quillo::App app;
    app.Start({argv + 1, argv + argc});
    return app.Run();
}
