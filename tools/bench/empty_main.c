/* The empty process: what one start of a program costs at the least. */
int main(void) { return 0; }
