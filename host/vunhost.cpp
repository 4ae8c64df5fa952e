// vunhost: placeholder until the real host program lands.
int main() { return 0; }
