#include "app/App.h"

int main(int argc, char** argv) { return bouquet::RunApp(argc, argv); }
