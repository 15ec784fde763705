// Entry point: parses the command line, opens the terminal and runs QUENTARO.
int main() { return 0; }
