/*
 * Defines Trenzo's constructor and destructor, both defaulted and out of line.
 */
#include "engine/Trenzo.h"

Trenzo::Trenzo() = default;
Trenzo::~Trenzo() = default;
