#ifndef QUERY_KIND_H
#define QUERY_KIND_H

// The five queries of a refresh.

#include <SupportDefs.h>

enum QueryKind : int32 {
	sqlHourly = 0,
	sqlTopSources = 1,
	sqlTopDetections = 2,
	sqlTopDates = 3,
	sqlAlerts = 4,
};

#endif  // QUERY_KIND_H
