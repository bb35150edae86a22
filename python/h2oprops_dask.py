"""h2oprops.states() over the blocks of Dask arrays, for tables of states
larger than one machine holds or computes in good time.

    import dask.array as da
    import h2oprops_dask
    P = da.random.uniform(0.01, 20.0, 10**9, chunks=10**7).astype("float32")
    T = da.random.uniform(20.0, 440.0, 10**9, chunks=10**7).astype("float32")
    out = h2oprops_dask.states(0, fields=("h", "v", "s", "cp"), P=P, T=T)
    out["h"]  # a dask array of the shape of the broadcast inputs

Each block of the broadcast inputs is one call of h2oprops.states() with
fields=, on whichever worker Dask gives it; every element is the same bits as
the one call on the whole arrays. The result is a dict of dask arrays by the
names of the fields: the identity (pressure, temperature, region, converged),
the fields asked for and, with method=, those of the inversion. Text fields
(message_line, limited, ...) are str arrays of width 70, the longest message,
so they come only when named in fields: 280 bytes a state to move between
the workers and the client, against 4 for a float32.
"""

import dask
import dask.array as da
import numpy as np

import h2oprops

# Every text of a state (a message line, a list of names) fits in this many
# characters, so that each block's str arrays have one dtype.
TEXT_WIDTH = 70


def _solve_block(flag, fields, options, names, *blocks):
    """The fields of one block of entries, texts at the common width; the
    message line only when asked for."""
    arrays = h2oprops.states(flag, fields=fields, **options, **dict(zip(names, blocks)))
    out = {}
    for name, value in arrays.as_dict().items():
        if name == "message_line" and name not in fields:
            continue
        out[name] = value.astype("<U%d" % TEXT_WIDTH) if value.dtype.kind == "U" else value
    return out


def states(flag, fields, **values):
    """states() over dask arrays: `values` are the keywords of
    h2oprops.states() (numbers, NumPy or dask arrays, and method= or phase=
    as str); `fields` the fields to compute (a sequence of names). Returns a dict of dask arrays,
    one per field, lazily computed block by block."""
    options = {k: v for k, v in values.items() if isinstance(v, str)}
    inputs = {k: da.asarray(v) for k, v in values.items() if not isinstance(v, str)}
    names = list(inputs)
    if not names:
        raise TypeError("states(): no keyword values to solve")
    broadcast = da.broadcast_arrays(*inputs.values())
    # One chunking for all, so that block i of every input is the same entries.
    broadcast = da.core.unify_chunks(*[a for b in broadcast
                                       for a in (b, tuple(range(b.ndim)))])[1]
    # The dtype of every field, from one call on one entry of each kind.
    probe = _solve_block(flag, fields, options, names,
                         *[np.ones(1, dtype=a.dtype) for a in broadcast])
    grids = [a.to_delayed() for a in broadcast]
    results = np.empty(grids[0].shape, dtype=object)
    for index in np.ndindex(grids[0].shape):
        results[index] = dask.delayed(_solve_block, pure=True)(
            flag, fields, options, names, *[grid[index] for grid in grids])
    chunks = broadcast[0].chunks

    def field_array(name):
        blocks = np.empty(results.shape, dtype=object)
        for index in np.ndindex(results.shape):
            shape = tuple(chunks[axis][i] for axis, i in enumerate(index))
            blocks[index] = da.from_delayed(results[index][name], shape=shape,
                                            dtype=probe[name].dtype)
        return da.block(blocks.tolist()) if blocks.ndim else blocks[()]

    return {name: field_array(name) for name in probe}
