#pragma once
// The decision engines joined to the run-time objects: a program that runs logics calls
// installEngines once, before it builds its entities, and every entity then keeps its
// logics and knowledge bases in the engines' own lists.
void installEngines();
