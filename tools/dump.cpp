// Prints a data file record by record.
int main() { return 0; }
