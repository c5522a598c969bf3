# SPDX-License-Identifier: GPL-3.0-or-later
"""The benchmarks' --jobs option: thread counts for s2big5's -j, or "default"."""

import argparse


def add_jobs_option(parser):
    parser.add_argument("--jobs", default="1,default", type=jobs_list,
                        help='comma-separated thread counts, or "default" (default: 1,default)')


def jobs_list(text):
    jobs = [j.strip() for j in text.split(",") if j.strip()]
    for job in jobs:
        if job != "default" and not job.isdigit():
            raise argparse.ArgumentTypeError(f"'{job}' is neither a thread count nor 'default'")
    return jobs
