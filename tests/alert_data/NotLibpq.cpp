// A shared library named libpq.so.5 that holds none of libpq's functions,
// for the test of a libpq that cannot serve the program.

extern "C" int vantarel_not_libpq()
{
	return 0;
}
