#include "Vantarel.h"

// The program takes nothing from its command line and always ends with 0.
int main()
{
	TVantarel application;
	application.Run();
	return 0;
}
