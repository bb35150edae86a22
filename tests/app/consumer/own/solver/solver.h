// A header of the consumer's own under a generic name. The package must never
// let it stand in for one of its headers: reaching it stops the build.
#error "the consumer's own solver/solver.h was included instead of the library's"
