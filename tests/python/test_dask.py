"""The Dask helper: states() over the blocks of dask arrays on a local cluster
of two worker processes gives the serial call's bits."""

import unittest

from support import Float32Case, h2oprops, np

try:
    import dask
    import dask.array as da
    from distributed import Client, LocalCluster

    import h2oprops_dask
except ImportError:  # python3-dask, python3-distributed
    dask = None


def same_bits(got, expected):
    got, expected = np.asarray(got), np.asarray(expected)
    if got.dtype.kind == "f":
        return got.shape == expected.shape and (got.view(np.uint32) ==
                                                expected.view(np.uint32)).all()
    return got.shape == expected.shape and (got == expected).all()


@unittest.skipIf(dask is None, "dask is missing (python3-dask python3-distributed)")
class OnALocalCluster(Float32Case):
    @classmethod
    def setUpClass(cls):
        cls.cluster = LocalCluster(n_workers=2, threads_per_worker=1, processes=True,
                                   dashboard_address=None)
        cls.client = Client(cls.cluster)

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()

    def assertSameAsSerial(self, result, serial, fields):
        # The message line comes when asked for, as texts do.
        expected = [name for name in serial.as_dict()
                    if name != "message_line" or name in fields]
        self.assertEqual(list(result), expected)
        for name, value in result.items():
            self.assertTrue(same_bits(value, getattr(serial, name)), name)

    def test_blocks_give_the_serial_bits(self):
        rng = np.random.default_rng(7)
        n = 20_000
        P = rng.uniform(0.001, 25.0, n).astype(np.float32)
        T = rng.uniform(10.0, 460.0, n).astype(np.float32)
        fields = ("h", "v", "s", "cp", "mu", "limited", "message_line")
        lazy = h2oprops_dask.states(0, fields=fields, P=da.from_array(P, chunks=3_000),
                                    T=da.from_array(T, chunks=7_000))
        self.assertEqual(len(self.client.scheduler_info()["workers"]), 2)
        result = dask.compute(lazy)[0]
        self.assertSameAsSerial(result, h2oprops.states(0, P=P, T=T, fields=fields), fields)

    def test_broadcast_two_axes_and_an_inversion(self):
        P = da.from_array(np.linspace(0.5, 20.0, 40, dtype=np.float32)[:, None], chunks=(15, 1))
        h = da.from_array(np.linspace(200.0, 3000.0, 30, dtype=np.float32), chunks=11)
        fields = ("v", "s", "iterations")
        lazy = h2oprops_dask.states(6, fields=fields, P=P, h=h, maxiter=50, method="newton")
        result = dask.compute(lazy)[0]
        serial = h2oprops.states(6, P=P.compute(), h=h.compute(), maxiter=50, method="newton",
                                 fields=fields)
        self.assertSameAsSerial(result, serial, fields)
        self.assertEqual(result["v"].shape, (40, 30))


if __name__ == "__main__":
    unittest.main()
