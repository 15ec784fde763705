// The season kit: builds the data files of a fresh season.
int main() { return 0; }
