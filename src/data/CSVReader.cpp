#include "data/CSVReader.h"
