#ifndef FORM1_H
#define FORM1_H

// The main window: the "Vantarel 0.06" form with its background view.

#include "Form.h"

class TForm1 : public TForm
{
public:
	TForm1();
	virtual ~TForm1();

	virtual void FormCreate();
	virtual void FormDestroy();

private:
	void _formInit();
};

#endif  // FORM1_H
